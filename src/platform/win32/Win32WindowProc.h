// Win32WindowProc.h - the one window procedure of the backend's peers.
#pragma once

#include "platform/win32/Win32Api.h"

namespace kes::win32 {

// The window procedure of every peer that owns one window. The peer lives in the window's
// user data: put there at WM_NCCREATE from the creation parameter (our own classes, which
// then call T::Adopt) or when a system control is subclassed. At WM_NCDESTROY the peer
// lets the window go (T::Forget passes that last message on); everything else goes to
// T::OnMessage.
template <class T>
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        if (auto* self = static_cast<T*>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams)) {
            ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
            self->Adopt(hwnd);
        }
    }
    auto* self = reinterpret_cast<T*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return ::DefWindowProcW(hwnd, msg, wp, lp);
    if (msg == WM_NCDESTROY) return self->Forget(msg, wp, lp);
    return self->OnMessage(msg, wp, lp);
}

}  // namespace kes::win32
