#pragma once
// A display name a player chooses, for a board: UTF-8, one to 16 printable characters (as the C
// library's Unicode tables say), not all of them spaces. The game checks a name as it is typed and
// the score service as it arrives, by this one rule.
#include <string>
#include <string_view>

namespace platform {

constexpr int kDisplayNameMaxCharacters = 16;

// The characters (UTF-8 code points) in `text`.
int CharacterCount(std::string_view text);

// "" when the name may be kept, else what is wrong with it ("longer than 16 characters").
std::string DisplayNameProblem(std::string_view name);

}  // namespace platform
