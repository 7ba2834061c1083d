#pragma once

#include <cstddef>
#include <filesystem>

namespace Platform {

// The bytes of a font file, mapped read-only. FreeType reads a face in many small pieces (tables,
// then each glyph's outline); from memory they cost nothing, from a stream each is a seek and a
// read, and only the pages it touches are ever loaded. Empty when the file cannot be mapped.
class FontFile {
 public:
  explicit FontFile(const std::filesystem::path& file);
  ~FontFile();
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;

  const void* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  bool Empty() const { return size_ == 0; }

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace Platform
