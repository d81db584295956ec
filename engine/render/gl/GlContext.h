#pragma once

/// The GL context a renderer draws with, owned by the window that made it. The renderer holds it
/// so the context outlives every GL object, and makes it current before using it.
class GlContext {
public:
    virtual ~GlContext() = default;
    /// Makes the context current on this thread.
    virtual void MakeCurrent() = 0;
};
