#pragma once
// The behaviour-tree runtime in one include.
//
//   Task.h                  task bases, statuses, the composite protocol
//   Variable.h              tree variables and the SharedVariable handles of task fields
//   Composites.h            sequence, selector, parallels, random, priority and utility selectors
//   Decorators.h            inverter, repeater, until success/failure, return success/failure,
//                           conditional evaluator
//   Actions.h               wait, idle, log, set and compare variables
//   Registry.h              the registry of task classes, records, enumerations, variable types
//   Tree.h                  one running tree instance
//   ExternalBehaviorTree.h  tree assets (assets/trees/*.json) and the pool of prepared assets
//   BehaviorTree.h          the component that runs a tree on a scene object
#include "behavior/Actions.h"
#include "behavior/BehaviorTree.h"
#include "behavior/Composites.h"
#include "behavior/Decorators.h"
#include "behavior/ExternalBehaviorTree.h"
#include "behavior/Registry.h"
#include "behavior/Task.h"
#include "behavior/Tree.h"
#include "behavior/Variable.h"
