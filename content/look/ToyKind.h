#pragma once

/// The kinds of toy. Each has one row in ToyKinds, which holds everything that differs by kind.
enum class ToyKind { Spinner, Cube, Popit, Slime, Squishy, Ball, Loop, Rings, Snake };
