#pragma once
// The rules every layer above the platform keeps, each with the checks that hold it to them.
//
// ONE THREAD A WORLD
//   A match world (World.h: its objects, scenes, routines, clocks, and every library's per-world
//   state, declared as a WorldLocal) runs on one thread: the frame loop (Loop.h), every component
//   hook, step routine, behaviour tree and event listener of it. Nothing in a world locks; handle
//   counts (Ref.h) are not atomic, so an object never leaves its world. Two worlds on two threads
//   share nothing mutable, so two matches play side by side. What stays process-wide is read-only
//   after start-up or guarded: the log's output stream, interned shader property names, the list
//   of live render devices, the service library (one per process, its callbacks queued and run on
//   the main thread), and the runner's hang alarm (a signal handler). A batch of headless matches
//   still plays each match in a process of its own, so a crash or a hang takes only its match.
//   Checked by: RunnerTest.TwoMatchesPlayedAtOnceOnTwoThreadsPlayAsEachDoesAlone (two matches at
//   once on two threads, each compared with the same seed played alone) and WorldTest.
//
// DETERMINISM BY SEED
//   A match with a given seed and inputs plays identically on every run and every machine:
//   every draw goes through the world's one generator (Random.h), the simulated clock advances by the
//   fixed frame time (Time.h), hooks run in the declared execution order with ties in creation
//   order (ExecutionOrder.h), and sorts whose order is free are stable. No wall clock, address,
//   hash-map order or uninitialised value may reach play.
//   Checked by: AssemblyTest.TheSameSeedPlayedTwiceInOneProcessGivesTheSameMatch (a whole match
//   played twice in one process, compared), and before every change not meant to change play,
//   by comparing `rugby-match --json --events` for seeds 1-20 at the default length and 1-3 at
//   full length with the output of the build before the change.
//
// NO ALLOCATION IN A STEADY FRAME
//   Once a match is playing, a frame allocates nothing and does no string work: per-frame
//   containers are sized up front and reused, event names are compared by prepared keys, text is
//   formatted only when someone reads it. Allocation belongs to building and tearing down.
//   Checked by: SteadyFrameTest (assembly/SteadyFrame_test.cpp), which runs in the optimised
//   build, and the benchmarks' per-frame allocation counts (bench/SteadyFrames.h); both count
//   through platform/test_support/AllocationCounter.h.
//
// OWNERSHIP
//   A scene owns its root objects, an object owns its components and children, a world owns its
//   scenes. Everything else holds scene objects and components through weak handles (Ref.h,
//   and interface handles built on it) that read as absent once the object is destroyed; never
//   a raw pointer kept past the current call. A lower library holds a higher one's objects only
//   through interfaces it declares; the assembly hands the implementations down.
//   Checked by: LifecycleTest (platform/engine/GameObject_test.cpp) for handles outliving their
//   objects, and library_layers (tools/CheckLayers.cmake) for includes of undeclared libraries.
//
// UNITS
//   Lengths in metres, times in seconds, speeds in metres a second, masses in kilograms, all
//   float. 2D pitch angles are degrees counter-clockwise from +x toward +y; signed yaw is degrees
//   with positive turning +y toward +x; elevations are degrees above the ground. Pitch space is
//   (x across, y along) on the ground; world space is (x, height, z). Physics scale is 1 in every
//   stadium, and code still converts pitch metres to physics space through it.
//   Checked by: the worked examples of each conversion's tests (for example PitchTest,
//   MathfExtensions, VectorExtensions).
