/*
 * Leaves links alone and answers false to reopening, having no page.
 */
#include "platform/device/page_link.h"

namespace platform {

void ForgetPageLink() {}

bool ReopenPage(const std::string&) {
  return false;
}

}  // namespace platform
