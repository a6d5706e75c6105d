/*
 * Tells the component registry which UI types content files may name and how their fields are
 * stored. RegisterUiComponents adds the types one after another and chains the fields onto what
 * Add returns. A member pointer stores the value as read, while a lambda converts it first or
 * calls a setter. The strings are the spelling used in content files, so changing one breaks the
 * files that use it.
 */
#include "platform/content/builtin_components.h"
#include "platform/content/component_registry.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/column_layout.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/row_layout.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_text.h"

namespace platform {
namespace {

// The two-dimensional fields are read as Vec3 and lose their z here: (100, 40, 7) becomes (100,
// 40).
Vec2 Flat(Vec3 v) {
  return {v.x, v.y};
}

// A field check: an empty result means no problem. The match is exact, so "Center" is refused.
std::string KnownAlignment(const std::string& align) {
  return align == "left" || align == "center" || align == "right"
             ? ""
             : "must be \"left\", \"center\" or \"right\"";
}

// Falls back to centre for other text, but KnownAlignment has run on the value by then, so only
// "center" gets that far.
TextAlign Alignment(const std::string& align) {
  if (align == "left") return TextAlign::kLeft;
  if (align == "right") return TextAlign::kRight;
  return TextAlign::kCenter;
}

// T must derive from Selectable, whose members these are. Returning the type lets the caller chain
// fields of its own, as Toggle does.
template <class T>
ComponentType<T>& AddSelectable(ComponentRegistry& registry, std::string name) {
  return registry.Add<T>(std::move(name))
      .Field("interactable", &Selectable::interactable)
      .Field("target_graphic", &Selectable::target_graphic)
      .Field("normal_color", &Selectable::normal_color);
}

}  // namespace

void RegisterUiComponents(ComponentRegistry& registry) {
  // The position goes through its setter and is declared last, so the other fields from the file
  // are already in place when it runs.
  registry.Add<RectTransform>("RectTransform")
      .Field("anchor", [](RectTransform& r, Vec3 v) { r.anchor = Flat(v); })
      .Field("pivot", [](RectTransform& r, Vec3 v) { r.pivot = Flat(v); })
      .Field("size", [](RectTransform& r, Vec3 v) { r.size = Flat(v); })
      .Field("stretch", &RectTransform::stretch)
      .Field("anchored_position", [](RectTransform& r, Vec3 v) { r.set_anchored_position(Flat(v)); });
  registry.Add<Canvas>("Canvas")
      .Field("reference_resolution", [](Canvas& c, Vec3 v) { c.reference_resolution = Flat(v); })
      .Field("match_width_or_height", &Canvas::match_width_or_height)
      .Field("sort_order", &Canvas::sort_order);
  // The file's "color" is stored in the member called tint, and likewise for UiText.
  registry.Add<Image>("Image")
      .Field("sprite", &Image::sprite)
      .Field("color", &Image::tint)
      .Field("fill_amount", &Image::fill_amount)
      .Field("preserve_aspect", &Image::preserve_aspect)
      .Field("raycast_target", &Image::raycast_target)
      .Field("corner_radius", &Image::corner_radius);
  registry.Add<UiText>("UiText")
      .Field("text", &UiText::text)
      .Field("font_size", &UiText::font_size, PositiveFinite())
      .Field("color", &UiText::tint)
      .Field(
          "align", [](UiText& t, std::string a) { t.align = Alignment(a); }, KnownAlignment)
      .Field("vertical_align", &UiText::vertical_align)
      .Field("bold", &UiText::bold)
      .Field("shadow", &UiText::shadow)
      .Field("backdrop", &UiText::backdrop)
      .Field("inline_sprites", &UiText::inline_sprites);
  AddSelectable<Button>(registry, "Button");
  AddSelectable<Toggle>(registry, "Toggle")
      .Field("on_graphic", &Toggle::on_graphic)
      .Field("off_graphic", &Toggle::off_graphic);
  registry.Add<ScrollView>("ScrollView").Field("content", &ScrollView::content);
  registry.Add<RowLayout>("RowLayout")
      .Field("padding", &RowLayout::padding)
      .Field("spacing", &RowLayout::spacing)
      .Field("fit_width", &RowLayout::fit_width);
  registry.Add<ColumnLayout>("ColumnLayout")
      .Field("padding", &ColumnLayout::padding)
      .Field("spacing", &ColumnLayout::spacing)
      .Field("fit_height", &ColumnLayout::fit_height);
}

}  // namespace platform
