#include "knowledge/response_file.h"

#include "knowledge/cipher_pass.h"
#include "knowledge/errors.h"
#include "knowledge/safe_replace_file.h"
#include "knowledge/text.h"
#include "knowledge/text_reader.h"
#include "knowledge/text_writer.h"

namespace olvin {

namespace {

// The lines of "data.dat", each decoded as it is taken, so the cipher sees them in file order.
class DecodedLines final : public LineSequence {
 public:
  DecodedLines(TextReader& reader, KeyedCipher& cipher) : reader_(reader), cipher_(cipher) {}
  std::string Next() override { return cipher_.DecodeLine(reader_.ReadLine()); }
  bool AtEnd() const override { return reader_.AtEnd(); }

 private:
  TextReader& reader_;
  KeyedCipher& cipher_;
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
  CipherPass cipher;
  const auto source = files.OpenRead(datPath);
  TextReader reader(*source);
  DecodedLines lines(reader, *cipher);
  FillResponseTable(table, lines);
}

}  // namespace olvin
