#pragma once
// The logical screen: the portrait frame in its reference pixels (720 x 1280, origin bottom-left,
// y up). Cameras, input and the UI all work in these units whatever the window's real size; the
// backend scales the frame to the window (letterboxed).
namespace platform {

class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  // Tests and other targets may pick another logical size.
  static void SetLogicalSize(int w, int h) {
    width_ = w > 0 ? w : 720;
    height_ = h > 0 ? h : 1280;
  }
  static constexpr int kReferenceWidth = 720;
  static constexpr int kReferenceHeight = 1280;

 private:
  static inline int width_ = kReferenceWidth;
  static inline int height_ = kReferenceHeight;
};

}  // namespace platform
