/*
 * Lists the label in the render registry while it is enabled, and measures its text with the font
 * of its style.
 */
#include "platform/render/text_mesh.h"

#include "platform/render/render_registry.h"

namespace platform {

void TextMesh::OnEnable() {
  if (auto* r = RenderRegistry::Of(*this)) RenderRegistry::Add(r->texts, this);
}
void TextMesh::OnDisable() {
  if (auto* r = RenderRegistry::Existing(*this)) RenderRegistry::Remove(r->texts, this);
}

Vector2 TextMesh::localSize() const {
  Font& f = Font::Get(fontStyle);
  float em = emSize();
  int lines = 1;
  // Starting from one, empty text still measures one line high.
  for (char c : text) lines += c == '\n';
  return {f.MeasureWidth(text, em), f.LineHeight(em) * lines};
}

}  // namespace platform
