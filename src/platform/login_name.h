#pragma once
// The login name of the user running the program, for the author of a saved comment.
#include <string>

namespace zw {

// From the password database for the effective user, at most 255 bytes (a longer name is
// cut); empty when the system knows no name.
std::string LoginName();

}  // namespace zw
