#pragma once
// The canvases of one engine: places them over the screen, runs their layout, walks their trees
// in draw order for drawing and for pointer hits. Drawing is bound to the Renderer's 2D overlay
// as soon as a renderer exists; without one (headless) layout and hits still work.
#include <functional>
#include <vector>

#include "platform/core/engine.h"
#include "platform/ui/ui_painter.h"

namespace platform {

class Canvas;
class Graphic;
class Renderer;

class CanvasRegistry : public EngineService {
 public:
  explicit CanvasRegistry(Engine& engine);
  ~CanvasRegistry() override;

  void Add(Canvas* c);
  void Remove(Canvas* c);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // Root placement over the logical screen, then layout of every canvas.
  void UpdateCanvases();
  // Draws every canvas, back to front.
  void Draw(UiPainter& painter);
  // The top-most raycast target under a screen point, or null.
  Graphic* Raycast(Vector2 screenPoint);

  // Inherited state while walking a tree.
  struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
  };
  struct Visitor {
    std::function<void(Graphic&, const WalkState&)> graphic;
    std::function<void(Rect)> pushClip;
    std::function<void()> popClip;
  };
  // Visits every drawn graphic back to front.
  void Walk(const Visitor& v);

  // Group state (alpha, interactable, raycasts) that the canvas groups above an object give it.
  static WalkState InheritedState(const GameObject* go);
  // Just the interactable part of it, without building the whole state.
  static bool GroupsAllowInteraction(const GameObject* go);

 private:
  void BindRenderer();
  void SortedRoots(std::vector<Canvas*>& out) const;
  void WalkObject(GameObject* go, WalkState s, bool isRoot, const Visitor& v);

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  std::vector<Canvas*> roots_;
  bool walking_ = false;
  std::vector<Graphic*> hitScratch_;
  int drawHook_ = 0;
  Renderer* renderer_ = nullptr;
  int overlayId_ = 0;
};

}  // namespace platform
