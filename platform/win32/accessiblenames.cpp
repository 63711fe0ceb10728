// SPDX-License-Identifier: GPL-3.0-or-later
// PROPID_ACC_NAME through IAccPropServices::SetHwndPropStr.
#include "platform/win32/accessiblenames.h"

#include <initguid.h>  // the GUIDs below are defined here, not taken from a library
#include <objbase.h>
#include <oleacc.h>

#include <string>

#include "platform/win32/utf16.h"

namespace tarvenix::win32 {

AccessibleNames::~AccessibleNames() {
    // The interface is released before COM ends on this thread.
    if (services_ != nullptr)
        services_->Release();
    if (comStarted_)
        CoUninitialize();
}

bool AccessibleNames::start() {
    // The service is looked for only once: after a failure, later calls do nothing.
    if (tried_)
        return services_ != nullptr;
    tried_ = true;
    const HRESULT started = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    comStarted_ = SUCCEEDED(started);  // S_FALSE too: every success is paired with an end
    void* services = nullptr;
    // On failure services_ stays null; names are then not set, and controls keep the ones Windows
    // derives.
    if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IAccPropServices, &services))) {
        services_ = static_cast<IAccPropServices*>(services);
    }
    return services_ != nullptr;
}

void AccessibleNames::set(HWND control, std::string_view utf8) {
    // An empty name removes the program's name, so the control falls back to the one Windows
    // derives.
    if (utf8.empty()) {
        clear(control);
        return;
    }
    // COM and the service start only when the first non-empty name is set.
    if (!start())
        return;
    const std::wstring name = toUtf16(utf8);
    services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              PROPID_ACC_NAME, name.c_str());
}

void AccessibleNames::clear(HWND control) {
    // Without the service, nothing can have been set, so there is nothing to clear; clearing also
    // never starts COM.
    if (services_ == nullptr)
        return;
    // ClearHwndProps takes an array of property ids; this passes one.
    MSAAPROPID name = PROPID_ACC_NAME;
    services_->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF, &name, 1);
}

}  // namespace tarvenix::win32
