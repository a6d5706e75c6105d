#include "server/api/player_fields.h"

#include <clocale>
#include <cwchar>
#include <cwctype>

namespace drift_server {
namespace {

constexpr std::size_t kInstallHexDigits = 32;

// C.UTF-8 is part of the C library itself, so it is there on every machine.
locale_t Utf8Locale() {
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
  return locale;
}

// Decodes in the UTF-8 locale on this thread only, and puts the thread's own locale back.
class ThreadLocale {
 public:
  explicit ThreadLocale(locale_t locale) : previous_(uselocale(locale)) {}
  ~ThreadLocale() { uselocale(previous_); }
  ThreadLocale(const ThreadLocale&) = delete;
  ThreadLocale& operator=(const ThreadLocale&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string NameProblem(std::string_view name) {
  const locale_t locale = Utf8Locale();
  if (!locale) return "name: this machine's C library has no C.UTF-8 locale to check it with";
  ThreadLocale in_utf8(locale);
  mbstate_t state{};
  int characters = 0;
  bool any_visible = false;
  for (std::size_t at = 0; at < name.size();) {
    wchar_t character = 0;
    std::size_t length = mbrtowc(&character, name.data() + at, name.size() - at, &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
      return "name: not UTF-8 text";
    }
    if (length == 0) length = 1;  // a NUL byte, which the check below refuses
    if (!iswprint_l(static_cast<wint_t>(character), locale)) {
      return "name: only printable characters (a control character is at byte " + std::to_string(at) + ")";
    }
    any_visible = any_visible || iswgraph_l(static_cast<wint_t>(character), locale);
    if (++characters > kNameMaxCharacters) {
      return "name: longer than " + std::to_string(kNameMaxCharacters) + " characters";
    }
    at += length;
  }
  if (characters == 0) return "name: empty";
  if (!any_visible) return "name: only spaces";
  return "";
}

std::string InstallProblem(std::string_view install) {
  if (install.size() != kInstallHexDigits) return "install: 32 hex digits expected";
  for (const char digit : install) {
    if (!((digit >= '0' && digit <= '9') || (digit >= 'a' && digit <= 'f'))) {
      return "install: only lowercase hex digits (0-9, a-f)";
    }
  }
  return "";
}

}  // namespace drift_server
