// The colour chooser of the look dialogs, as one service: Qt's colour dialog in the program, a
// double with queued answers in tests.
#pragma once

#include <optional>

#include "network/canvas.h"

class QColor;
class QWidget;

namespace gravlin {

class colorchooser {
public:
    virtual ~colorchooser() = default;
    // The colour the user chose, starting from start (a TColor, system colours allowed);
    // nothing when cancelled.
    virtual std::optional<TColor> choose(TColor start, QWidget* parent) = 0;
};

// The installed chooser, or the Qt one when none is installed.
colorchooser& chooser();
// Installs a chooser (nullptr: the Qt one) and returns the one installed before.
colorchooser* setcolorchooser(colorchooser* c);

// Installs a chooser for the life of the guard.
class scopedcolorchooser {
public:
    explicit scopedcolorchooser(colorchooser* c) : previous_(setcolorchooser(c)) {}
    ~scopedcolorchooser() { setcolorchooser(previous_); }
    scopedcolorchooser(const scopedcolorchooser&) = delete;
    scopedcolorchooser& operator=(const scopedcolorchooser&) = delete;

private:
    colorchooser* previous_;
};

// TColor (0x00BBGGRR; a system colour resolved first) to QColor, and back.
QColor toqcolor(TColor c);
TColor fromqcolor(const QColor& c);

}  // namespace gravlin
