/*
 * Joins file, path and problem with ": " and leaves out an empty path, as in "a.json: /states:
 * must be a list".
 */
#include "platform/content/detail/content_error.h"

namespace platform {
namespace {

std::string Describe(const ContentLocation& where, std::string_view what) {
  std::string message = where.file + ": ";
  if (!where.path.empty()) message += where.path + ": ";
  message += what;
  return message;
}

}  // namespace

ContentError::ContentError(const ContentLocation& where, std::string_view what)
    : std::runtime_error(Describe(where, what)) {}

}  // namespace platform
