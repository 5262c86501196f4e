#include "Files/Debug/InputQuery_Backend.h"

namespace {
DialogBackend* g_backend = nullptr;
} // namespace

DialogAnswer Dialog_DefaultAnswer(const DialogShow& dialog) {
    switch (dialog.kind) {
    case DialogKind::Message:
        return {DialogButton::Ok, {}, {}};
    case DialogKind::Question:
        return {DialogButton::No, {}, {}};
    case DialogKind::Error:
        return {dialog.canIgnore ? DialogButton::Ignore : DialogButton::Abort, {}, {}};
    default:
        return {DialogButton::Cancel, {}, {}};
    }
}

DialogBackend& Dialog_Backend() {
    return g_backend ? *g_backend : Dialog_DesktopBackend();
}

void Dialog_SetBackend(DialogBackend* backend) {
    g_backend = backend;
}
