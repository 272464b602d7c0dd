// Faults of the disk under each file that olvin-data writes. Every one ends in an error that names
// the output and gives the program's message for the fault; the older output stays as it was, the
// input is untouched, and no partly written file is left behind.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "faulty_file_system.h"
#include "late_fault_file_system.h"
#include "lexicon/tool_error.h"
#include "platform/posix_file_system.h"
#include "temporary_directory.h"
#include "tools/encoding_commands.h"

namespace olvin {
namespace {

using Kind = FileFault::Kind;
using Command = void (*)(FileSystem&, const std::string&, const std::string&);

const std::string FaultsDataTxt = "hello\r\nhi there\r\n\r\nbye\r\nsee you\r\n";
const std::string FaultsData2Txt = "Cat\r\nA small animal.\r\n~~~\r\n";
const std::string OldOutput = "the output of an earlier run";

// One command under test with the file names it works on. The input's bytes come from a function,
// so that a decoder's input is made by running the matching encoder at the moment the test asks
// for it.
struct Tool {
  std::string name;
  Command command;
  std::string input;   // the file name the command reads
  std::string output;  // and the one it writes
  std::function<std::string()> inputBytes;
};

// Runs the encoder in a scratch directory of its own on a plain PosixFileSystem, so none of the
// test's faults can touch it. The result is read into a string before the scratch directory goes
// out of scope.
std::string Encoded(Command encode, const std::string& plain) {
  TemporaryDirectory scratch;
  scratch.Write("in", plain);
  PosixFileSystem files;
  encode(files, scratch / "in", scratch / "out");
  return scratch.Read("out");
}

// One way for the output to fail. The entries of faults go to the FaultyFileSystem and lateFaults
// to the LateFaultFileSystem around it; message is what must follow the output's path and a colon
// in the error. With outputIsDirectory both can stay empty, since the directory itself makes the
// command fail.
struct Fault {
  std::string name;
  std::vector<FileFault> faults;
  LateFaults lateFaults;
  std::string message;
  bool outputIsDirectory = false;
};

TEST(ToolOutputFaults, EveryFaultNamesTheOutputAndLeavesTheOlderOne) {
  const Tool tools[] = {
      {"encode-responses", EncodeResponses, "data.txt", "data.dat", [] { return FaultsDataTxt; }},
      {"decode-responses", DecodeResponses, "data.dat", "data.txt",
       [] { return Encoded(EncodeResponses, FaultsDataTxt); }},
      {"encode-dictionary", EncodeDictionary, "data2.txt", "data2.dat",
       [] { return FaultsData2Txt; }},
      {"decode-dictionary", DecodeDictionary, "data2.dat", "data2.txt",
       [] { return Encoded(EncodeDictionary, FaultsData2Txt); }},
  };
  // The output's name is a parameter because a fault is tied to a file by name and each tool
  // writes a different one. The 5 in "I/O error 5" is the error number of EIO, not the count of
  // bytes after which the write fails.
  const auto faults = [](const std::string& out) {
    return std::vector<Fault>{
        {"no room for the output", {{Kind::FailCreate, out, 0, ENOSPC}}, {}, "Disk full"},
        {"disk full part of the way", {{Kind::FailWriteAfter, out, 5, ENOSPC}}, {}, "Disk full"},
        {"write fails part of the way", {{Kind::FailWriteAfter, out, 5, EIO}}, {}, "I/O error 5"},
        {"disk full when forced onto it", {}, LateFaults::FailSync(out, ENOSPC), "Disk full"},
        {"cannot take its name", {{Kind::FailRename, out, 0, EACCES}}, {}, "File access denied"},
        {"a directory stands in its place", {}, {}, "File access denied", true},
    };
  };
  PosixFileSystem real;
  for (const Tool& tool : tools) {
    const std::string input = tool.inputBytes();
    for (const Fault& fault : faults(tool.output)) {
      SCOPED_TRACE(tool.name + ": " + fault.name);
      TemporaryDirectory dir;
      dir.Write(tool.input, input);
      if (fault.outputIsDirectory) {
        // The / binds before the +, so this is the output's path with "/inside" after it. Both
        // levels are made in one call, which leaves a directory that is not empty in the output's
        // place.
        std::filesystem::create_directories(dir / tool.output + "/inside");
      } else {
        dir.Write(tool.output, OldOutput);
      }
      // The layers are stacked: the command talks to files, which wraps faulty, which wraps the
      // real disk. Both wrappers are built anew for each case, so a fault met in one case cannot
      // carry over to the next.
      FaultyFileSystem faulty(real, fault.faults);
      LateFaultFileSystem files(faulty, fault.lateFaults);
      // Stays empty when the command succeeds, and then the comparison below fails. An exception
      // of another type is not caught here and fails the test as well.
      std::string error;
      try {
        tool.command(files, dir / tool.input, dir / tool.output);
      } catch (const ToolError& e) {
        error = e.what();
      }
      EXPECT_EQ(error, dir / tool.output + ": " + fault.message);
      // The whole set of names is compared, so a temporary file left beside the two would show up
      // as a third.
      EXPECT_EQ(dir.Names(), (std::set<std::string>{tool.input, tool.output}));
      EXPECT_EQ(dir.Read(tool.input), input);
      EXPECT_EQ(dir.Read(tool.output), fault.outputIsDirectory ? "<directory>" : OldOutput);
    }
  }
}

// The response commands read their input line by line while they write: a read that fails on the
// way names the input, not the output.
TEST(ToolOutputFaults, AFailedReadNamesTheInput) {
  const Tool tools[] = {
      {"encode-responses", EncodeResponses, "data.txt", "data.dat", [] { return FaultsDataTxt; }},
      {"decode-responses", DecodeResponses, "data.dat", "data.txt",
       [] { return Encoded(EncodeResponses, FaultsDataTxt); }},
  };
  PosixFileSystem real;
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.name);
    TemporaryDirectory dir;
    const std::string input = tool.inputBytes();
    dir.Write(tool.input, input);
    dir.Write(tool.output, OldOutput);
    // The fault is tied to the input's name, so writes to the output go through. In data.txt it
    // comes after the five bytes of "hello", with the other lines still to be read.
    FaultyFileSystem files(real, {{Kind::FailReadAfter, tool.input, 5, EIO}});
    std::string error;
    try {
      tool.command(files, dir / tool.input, dir / tool.output);
    } catch (const ToolError& e) {
      error = e.what();
    }
    EXPECT_EQ(error, dir / tool.input + ": I/O error 5");
    EXPECT_EQ(dir.Names(), (std::set<std::string>{tool.input, tool.output}));
    EXPECT_EQ(dir.Read(tool.output), OldOutput);
  }
}

}  // namespace
}  // namespace olvin
