// The notice shown in place of the screen on a terminal smaller than the
// screen: the size it has and the size it needs, folded to its width.
#ifndef SHELL_SIZE_NOTICE_H_
#define SHELL_SIZE_NOTICE_H_

#include <string>
#include <vector>

namespace kova {

// Lines of at most `width` characters (ASCII only); a size is never split
// over two lines unless it is wider than the terminal itself.
std::vector<std::string> size_notice(int width, int height);

}  // namespace kova

#endif  // SHELL_SIZE_NOTICE_H_
