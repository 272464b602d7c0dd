// encode-responses, decode-responses, encode-dictionary, decode-dictionary: the data files in the
// program's own encodings, byte for byte as the program writes and reads them. Each output
// replaces its file only once it is complete. Failures throw ToolError naming the file.
#pragma once

#include <string>

#include "platform/file_system.h"

namespace olvin {

// data.txt -> data.dat: each line trimmed and line-encoded, one cipher for the whole file.
void EncodeResponses(FileSystem& files, const std::string& textPath, const std::string& datPath);
// data.dat -> data.txt: each line decoded, one cipher for the whole file, written with CR LF.
void DecodeResponses(FileSystem& files, const std::string& datPath, const std::string& textPath);
// data2.txt -> data2.dat: the stream encoding of the whole file. Unlike the program's start-up,
// the source is kept; the output is read back before it replaces an older file.
void EncodeDictionary(FileSystem& files, const std::string& textPath, const std::string& datPath);
// data2.dat -> data2.txt: the whole file deciphered.
void DecodeDictionary(FileSystem& files, const std::string& datPath, const std::string& textPath);

}  // namespace olvin
