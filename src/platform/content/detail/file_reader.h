#pragma once
// Turns the JSON of a scene or template file into its checked node tree. The format is described
// in docs/CONTENT.md.
#include <memory>

#include "platform/content/detail/content_file.h"
#include "platform/content/detail/content_value.h"

namespace platform {

// Throws ContentError for anything the file gets wrong, including references to nodes or
// components the file does not hold.
std::shared_ptr<const ContentFile> ReadContentFile(const Json& json, ReadContext& context);

}  // namespace platform
