/*
 * Hands the whole byte sequence to a replacement file and commits it last, all inside the path's
 * file context.
 */
#include "tools/output_file.h"

#include "platform/safe_replace_file.h"
#include "tools/file_context.h"

namespace olvin {

void WriteOutputFile(FileSystem& files, const std::string& path, std::string_view bytes) {
  WithFileContext(path, [&] {
    SafeReplaceFile target(files, path);
    target.Sink().Write(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    target.Commit();
  });
}

}  // namespace olvin
