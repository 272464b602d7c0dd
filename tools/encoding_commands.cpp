/*
 * Converts the response table and the dictionary between plain text and their enciphered forms.
 * Responses go line by line through one cipher, the dictionary as a single stream. Errors gain a
 * path on the way out: failed reads name the input, failures in producing the output name the
 * output.
 */
#include "tools/encoding_commands.h"

#include <limits>

#include "knowledge/cipher_pass.h"
#include "knowledge/dictionary_file.h"
#include "knowledge/response_file.h"
#include "lexicon/input_file.h"
#include "lexicon/tool_error.h"
#include "platform/safe_replace_file.h"
#include "platform/text_reader.h"
#include "platform/text_writer.h"
#include "tools/file_context.h"
#include "tools/input_naming_file_system.h"
#include "tools/output_file.h"

namespace olvin {

void EncodeResponses(FileSystem& files, const std::string& textPath, const std::string& datPath) {
  RequireInputFile(textPath);
  // A ToolError from named already carries textPath, and WithFileContext lets it through
  // unchanged, so only other errors get datPath.
  InputNamingFileSystem named(files);
  WithFileContext(datPath, [&] { BuildResponseFile(named, textPath, datPath); });
}

void DecodeResponses(FileSystem& files, const std::string& datPath, const std::string& textPath) {
  RequireInputFile(datPath);
  InputNamingFileSystem named(files);
  WithFileContext(textPath, [&] {
    const auto source = named.OpenRead(datPath);
    CipherPass cipher;
    SafeReplaceFile target(files, textPath);
    TextReader reader(*source);
    TextWriter writer(target.Sink());
    // As the loader reads it: at least one line, the end tested after each.
    do {
      writer.WriteLine(cipher->DecodeLine(reader.ReadLine()));
    } while (!reader.AtEnd());
    writer.Flush();
    target.Commit();
  });
}

void EncodeDictionary(FileSystem& files, const std::string& textPath, const std::string& datPath) {
  const std::string plain = ReadInputFile(textPath);
  // The stream length is passed as 32 bits: 4294967295 bytes is the most that fits, and one more
  // would wrap to 0 in the cast below.
  if (plain.size() > std::numeric_limits<std::uint32_t>::max()) {
    throw ToolError(textPath + ": larger than one stream pass can encipher (4 GiB)");
  }
  WithFileContext(datPath, [&] {
    SafeReplaceFile target(files, datPath);
    {
      CipherPass cipher;
      MemorySource source(plain);
      cipher->EncipherStream(source, target.Sink(), static_cast<std::uint32_t>(plain.size()));
    }
    // Closed first so that the read-back sees the finished file. ReplaceTarget is reached only
    // when that file deciphers to the source, so a bad write does not displace an older file.
    target.Close();
    if (DecipherDictionaryFile(files, target.TemporaryPath()) != plain) {
      throw ToolError(datPath + ": the written file does not decipher to its source");
    }
    target.ReplaceTarget();
  });
}

void DecodeDictionary(FileSystem& files, const std::string& datPath, const std::string& textPath) {
  RequireInputFile(datPath);
  const std::string plain =
      WithFileContext(datPath, [&] { return DecipherDictionaryFile(files, datPath); });
  WriteOutputFile(files, textPath, plain);
}

}  // namespace olvin
