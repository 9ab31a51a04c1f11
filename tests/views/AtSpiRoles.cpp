// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 The Hourglide developers

#include "AtSpiRoles.h"

#include <array>

namespace {

// Indexed by the AT-SPI role number, in the order of AtspiRole (at-spi2-core 2.46); the names are
// the ones screen readers show: the enum's nicks with spaces for dashes.
// clang-format off
constexpr std::array<const char*, 130> roleNames = {
    /*   0 */ "invalid", "accelerator label", "alert", "animation", "arrow", "calendar", "canvas",
    /*   7 */ "check box", "check menu item", "color chooser", "column header", "combo box", "date editor",
    /*  13 */ "desktop icon", "desktop frame", "dial", "dialog", "directory pane", "drawing area",
    /*  19 */ "file chooser", "filler", "focus traversable", "font chooser", "frame", "glass pane",
    /*  25 */ "html container", "icon", "image", "internal frame", "label", "layered pane", "list",
    /*  32 */ "list item", "menu", "menu bar", "menu item", "option pane", "page tab", "page tab list",
    /*  39 */ "panel", "password text", "popup menu", "progress bar", "push button", "radio button",
    /*  45 */ "radio menu item", "root pane", "row header", "scroll bar", "scroll pane", "separator",
    /*  51 */ "slider", "spin button", "split pane", "status bar", "table", "table cell",
    /*  57 */ "table column header", "table row header", "tearoff menu item", "terminal", "text",
    /*  62 */ "toggle button", "tool bar", "tool tip", "tree", "tree table", "unknown", "viewport", "window",
    /*  70 */ "extended", "header", "footer", "paragraph", "ruler", "application", "autocomplete", "editbar",
    /*  78 */ "embedded", "entry", "chart", "caption", "document frame", "heading", "page", "section",
    /*  86 */ "redundant object", "form", "link", "input method window", "table row", "tree item",
    /*  92 */ "document spreadsheet", "document presentation", "document text", "document web",
    /*  96 */ "document email", "comment", "list box", "grouping", "image map", "notification", "info bar",
    /* 103 */ "level bar", "title bar", "block quote", "audio", "video", "definition", "article", "landmark",
    /* 111 */ "log", "marquee", "math", "rating", "timer", "static", "math fraction", "math root",
    /* 119 */ "subscript", "superscript", "description list", "description term", "description value",
    /* 124 */ "footnote", "content deletion", "content insertion", "mark", "suggestion", "push button menu",
};
// clang-format on

constexpr uint extendedRole = 70;

} // namespace

QString atSpiRoleName(uint role)
{
    // An extended role has no fixed name: only the application can say which role it extends.
    if (role >= roleNames.size() || role == extendedRole)
        return {};
    return QString::fromLatin1(roleNames[role]);
}
