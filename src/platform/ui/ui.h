#pragma once
// Everything of the UI toolkit in one include, for screens that use most of it.
//
// A screen in a few lines (canvas units: 720 x 1280 at the reference size, origin bottom-left):
//   GameObject* ui = GameObject::Create("UI");
//   ui->AddComponent<Canvas>();                 // brings its RectTransform, covers the screen
//   ui->AddComponent<CanvasScaler>();           // 720 x 1280 reference, match width
//   GameObject* play = GameObject::Create("Play", ui->transform());
//   auto* rt = play->AddComponent<RectTransform>();
//   rt->SetAnchors({0.5f, 0}, {0.5f, 0});       // bottom centre
//   rt->SetSizeDelta({240, 88});
//   rt->SetAnchoredPosition({0, 160});
//   auto* img = play->AddComponent<Image>();
//   img->color = UiStyle::primary;
//   img->cornerRadius = UiStyle::buttonRadius;
//   play->AddComponent<Button>()->onClick.Subscribe(this, &Menu::OnPlay);
// Layout runs every frame before drawing (LayoutRebuilder::ForceRebuildLayoutImmediate or
// Canvas::ForceUpdateCanvases when a result is needed sooner); pointer events are dispatched
// right after input is latched, before Start and Update.
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/canvas_registry.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "platform/ui/horizontal_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/pointer_event_data.h"
#include "platform/ui/rect_mask2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_anchor.h"
#include "platform/ui/ui_style.h"
#include "platform/ui/vertical_layout_group.h"
