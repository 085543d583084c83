#pragma once
// The widget toolkit in one include.
//
// Sections (one header each):
//   [Layout]    RectTransform (anchors, pivot, offsets), RectTransformUtility (screen points),
//               Canvas, CanvasScaler, CanvasGroup, RectMask2D, LayoutGroup
//   [Widgets]   Graphic, Image, Sprite, Text, TextMesh, Font; Selectable, Button, Toggle,
//               ToggleGroup, Slider, ScrollRect, Dropdown; WidgetCopy (template copies)
//   [Events]    EventSystem and the pointer handler interfaces
//   [Animation] UIAnimator and its controllers
//   [Drawing]   CanvasDraw (the walk), DrawList, CanvasRenderer (the renderer backend),
//               DebugLayer (what developer displays draw through; the Dear ImGui layer
//               is debug_ui's DebugUI)
// The model lays out, hit-tests and animates without a window; only CanvasRenderer talks
// to the renderer.
#include "ui/Canvas.h"
#include "ui/CanvasDraw.h"
#include "ui/CanvasRenderer.h"
#include "ui/DebugLayer.h"
#include "ui/DrawList.h"
#include "ui/Dropdown.h"
#include "ui/EventSystem.h"
#include "ui/Font.h"
#include "ui/Graphic.h"
#include "ui/InputField.h"
#include "ui/LayoutGroup.h"
#include "ui/RectTransform.h"
#include "ui/RectTransformUtility.h"
#include "ui/ScreenCamera.h"
#include "ui/Selectable.h"
#include "ui/Text.h"
#include "ui/UIAnimator.h"
#include "ui/WidgetCopy.h"
