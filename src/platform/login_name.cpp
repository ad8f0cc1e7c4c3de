#include "platform/login_name.h"

#include <pwd.h>
#include <unistd.h>

#include <vector>

namespace zw {

std::string LoginName() {
  constexpr std::size_t kMaxName = 255;
  passwd entry{};
  passwd* found = nullptr;
  std::vector<char> buffer(16384);
  if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_name == nullptr)
    return {};
  std::string name = found->pw_name;
  if (name.size() > kMaxName) name.resize(kMaxName);
  return name;
}

}  // namespace zw
