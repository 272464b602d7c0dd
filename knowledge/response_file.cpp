#include "knowledge/response_file.h"

#include <cstdint>
#include <exception>
#include <utility>
#include <vector>

#include "cipher/base64.h"
#include "knowledge/cfb8_pieces.h"
#include "knowledge/cipher_pass.h"
#include "platform/errors.h"
#include "platform/safe_replace_file.h"
#include "platform/text.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"
#include "platform/work_team.h"

namespace olvin {

namespace {

// The lines past the table's last row are read all the same, so a run of lines, not the file, is
// what is held at once: enough for a piece on each of many cores, a piece large enough that
// keying its cipher costs little beside deciphering it.
constexpr std::size_t RunBytes = 2 << 20;
constexpr std::size_t PieceBytes = 64 << 10;

// The lines of "data.dat". Their ciphertexts are one CFB-8 stream in file order, so they are
// deciphered a run of lines at a time, each run in pieces on every core. A read that fails gives
// out the lines read before it first, and fails at the next line, so the table keeps every row
// read before the failure.
class DecodedLines final : public LineSequence {
 public:
  DecodedLines(TextReader& reader, Cfb8Pieces& stream) : reader_(reader), stream_(stream) {}

  // Past the end, the empty line, as a reader gives it.
  std::string_view Next() override {
    if (next_ == ends_.size()) Refill();
    if (next_ == ends_.size()) return {};
    const std::size_t begin = next_ == 0 ? 0 : ends_[next_ - 1];
    return std::string_view(plain_).substr(begin, ends_[next_++] - begin);
  }
  bool AtEnd() const override {
    return next_ == ends_.size() && failure_ == nullptr && reader_.AtEnd();
  }

 private:
  void Refill() {
    if (failure_ != nullptr) std::rethrow_exception(std::exchange(failure_, nullptr));
    plain_.clear();
    ends_.clear();
    next_ = 0;
    try {
      while (plain_.size() < RunBytes && !reader_.AtEnd()) {
        AppendDecodedBase64(reader_.ReadLine(), plain_);
        ends_.push_back(plain_.size());
      }
    } catch (...) {
      failure_ = std::current_exception();
    }
    stream_.Decipher({reinterpret_cast<std::uint8_t*>(plain_.data()), plain_.size()}, team_);
    if (ends_.empty() && failure_ != nullptr) {
      std::rethrow_exception(std::exchange(failure_, nullptr));
    }
  }

  TextReader& reader_;
  Cfb8Pieces& stream_;
  WorkTeam team_;
  std::string plain_;
  std::vector<std::size_t> ends_;
  std::size_t next_ = 0;
  std::exception_ptr failure_;
};

// Passes every byte on to the file and keeps a copy, to compare the file with once it is written.
class CopyingSink final : public ByteSink {
 public:
  explicit CopyingSink(ByteSink& file) : file_(file) {}
  void Write(const std::uint8_t* data, std::size_t count) override {
    file_.Write(data, count);
    copy_.Write(data, count);
  }
  const std::string& Bytes() const { return copy_.Bytes(); }

 private:
  ByteSink& file_;
  MemorySink copy_;
};

}  // namespace

void BuildResponseFile(FileSystem& files, const std::string& textPath, const std::string& datPath) {
  const auto source = files.OpenRead(textPath);
  CipherPass cipher;
  SafeReplaceFile target(files, datPath);
  TextReader reader(*source);
  CopyingSink written(target.Sink());
  TextWriter writer(written);
  // The end is tested after each line, so an empty text still gives one line.
  do {
    writer.WriteLine(cipher->EncodeLine(Trim(reader.ReadLine())));
  } while (!reader.AtEnd());
  writer.Flush();
  target.Close();
  // A disk that loses bytes without an error is caught here, before the old file goes.
  if (ReadWholeFile(*files.OpenRead(target.TemporaryPath())) != written.Bytes()) {
    throw EFCreateError(datPath);
  }
  target.ReplaceTarget();
}

void LoadResponseFile(FileSystem& files, const std::string& datPath, ResponseTable& table) {
  // Keyed before the file is opened, as a single cipher was.
  Cfb8Pieces stream(RunBytes / PieceBytes, PieceBytes);
  const auto source = files.OpenRead(datPath);
  TextReader reader(*source);
  DecodedLines lines(reader, stream);
  FillResponseTable(table, lines);
}

}  // namespace olvin
