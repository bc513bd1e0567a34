#pragma once
// Runs the layout of a subtree now: widths first (text wraps at them), then heights; on each axis
// fitters size their own rectangle, then groups place their children, top down. Canvases run it
// every frame; call it when code needs the result within the same frame.
namespace platform {

class RectTransform;

class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace platform
