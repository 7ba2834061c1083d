/*
 * Maps a whole font file into memory for the lifetime of the object; failures leave it empty
 * instead of throwing.
 */
#include "platform/media/FontFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

FontFile::FontFile(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat info {};
  // Mapping zero bytes is an error, so an empty file is turned away here, along with folders and
  // devices.
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
    void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      data_ = mapped;
      size_ = static_cast<std::size_t>(info.st_size);
    }
  }
  ::close(fd);  // the mapping stays valid without the descriptor
}

FontFile::~FontFile() {
  if (data_) ::munmap(data_, size_);
}

}  // namespace Platform
