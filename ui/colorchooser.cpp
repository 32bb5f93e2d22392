/*
 * chooser() returns the installed chooser when there is one, and otherwise a file-scope Qt
 * instance. setcolorchooser returns the chooser it replaces, which lets scopedcolorchooser put
 * that chooser back.
 */
#include "ui/colorchooser.h"

#include <QColor>
#include <QColorDialog>

namespace gravlin {

namespace {

// Non-native, so that it looks and behaves the same on every desktop and under test.
class qtchooser : public colorchooser {
public:
    std::optional<TColor> choose(TColor start, QWidget* parent) override {
        QColorDialog dialog(toqcolor(start), parent);
        dialog.setOption(QColorDialog::DontUseNativeDialog);
        // Cancel or close returns nothing, so the caller keeps the old colour.
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return fromqcolor(dialog.selectedColor());
    }
};

qtchooser qtinstance;
colorchooser* installed = nullptr;

}  // namespace

colorchooser& chooser() {
    return installed != nullptr ? *installed : qtinstance;
}

colorchooser* setcolorchooser(colorchooser* c) {
    colorchooser* previous = installed;
    installed = c;
    return previous;
}

QColor toqcolor(TColor c) {
    return QColor(getrvalue(c), getgvalue(c), getbvalue(c));
}

TColor fromqcolor(const QColor& c) {
    // Red goes in the low byte: red 255, green 128, blue 0 gives 0x0080FF.
    return static_cast<TColor>(c.red() | (c.green() << 8) | (c.blue() << 16));
}

}  // namespace gravlin
