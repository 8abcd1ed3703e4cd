// What the in-process benchmarks of the desktop program share: the full corpus file, and a
// main window shown on the offscreen platform with its first events handled.
#pragma once

#include <memory>

class TForm1;

namespace bench {

inline constexpr const char* FullFile = "bookmarks-32767.htm";

std::unique_ptr<TForm1> ShownForm();

}  // namespace bench
