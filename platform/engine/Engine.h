#pragma once
// The whole engine layer in one include: the core (objects, components, routines, scenes,
// templates, the loop), value math, random, formatting, logging, assets and debug drawing.

// Core
#include "engine/Application.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/ExecutionOrder.h"
#include "engine/GameObject.h"
#include "engine/Loop.h"
#include "engine/ObjectTemplate.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Singleton.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"

// Value math and random
#include "engine/AnimationCurve.h"
#include "engine/Color.h"
#include "engine/Gradient.h"
#include "engine/Mathf.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Random.h"
#include "engine/Rect.h"
#include "engine/Vector2.h"
#include "engine/Vector3.h"
#include "engine/Vector4.h"

// Services
#include "engine/Debug.h"
#include "engine/DevView.h"
#include "engine/Format.h"
#include "engine/Log.h"
#include "engine/Memory.h"
#include "engine/Resources.h"
