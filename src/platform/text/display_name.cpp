#include "platform/text/display_name.h"

#include <clocale>
#include <cwchar>
#include <cwctype>

namespace platform {
namespace {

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

int CharacterCount(std::string_view text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

std::string DisplayNameProblem(std::string_view name) {
  const locale_t locale = Utf8Locale();
  if (!locale) return "this machine's C library has no C.UTF-8 locale to check it with";
  ThreadLocale in_utf8(locale);
  mbstate_t state{};
  int characters = 0;
  bool any_visible = false;
  for (std::size_t at = 0; at < name.size();) {
    wchar_t character = 0;
    std::size_t length = mbrtowc(&character, name.data() + at, name.size() - at, &state);
    if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
      return "not UTF-8 text";
    }
    if (length == 0) length = 1;  // a NUL byte, which the check below refuses
    if (!iswprint_l(static_cast<wint_t>(character), locale)) {
      return "only printable characters (a control character is at byte " + std::to_string(at) + ")";
    }
    any_visible = any_visible || iswgraph_l(static_cast<wint_t>(character), locale);
    if (++characters > kDisplayNameMaxCharacters) {
      return "longer than " + std::to_string(kDisplayNameMaxCharacters) + " characters";
    }
    at += length;
  }
  if (characters == 0) return "empty";
  if (!any_visible) return "only spaces";
  return "";
}

}  // namespace platform
