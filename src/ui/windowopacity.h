#pragma once

// Whether the desktop shows a window's own opacity: on X11 only while a compositing manager
// runs (it owns the selection _NET_WM_CM_S<screen>); never on Wayland, which has no way to ask
// for it, nor on the offscreen platform.
class WindowOpacity
{
public:
    static bool Supported();
};
