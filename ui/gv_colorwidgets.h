// The colour pieces the look dialogs share: a clickable colour box (swatch), a scrolling column
// of swatches with a value text beside each, and the list of named colours the set-value dialogs
// pick from.
#pragma once

#include <QFrame>
#include <QListWidget>
#include <QScrollArea>
#include <cstdint>
#include <string>
#include <vector>

#include "network/canvas.h"

class QLabel;
class QMouseEvent;

namespace gravlin {

// A box filled with one colour, optionally showing a caption, that reports left clicks.
class tswatch : public QFrame {
    Q_OBJECT

public:
    explicit tswatch(TColor c, QWidget* parent = nullptr);

    TColor color() const { return color_; }
    // Fills the box with c (system colours resolved) and repaints it.
    void setcolor(TColor c);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TColor color_;
};

// A column of swatches, row k (from 0) a 25 x 22 box at (1, 1 + 23k) and its value text at
// (31, 6 + 23k), 100 x 22, inside a scroll area. A click on a swatch opens the colour chooser at
// the swatch's colour; a chosen colour fills the swatch and is reported. With clickable labels a
// click on a value text does the same for that text's own font colour.
class tswatchpanel : public QScrollArea {
    Q_OBJECT

public:
    explicit tswatchpanel(QWidget* parent = nullptr);

    // Removes every swatch and value text.
    void clear();
    // Appends row count(): a swatch of colour c showing caption, and the value text. Returns
    // the new row's number.
    int32_t addrow(TColor c, const std::string& text, const std::string& caption = {});
    int32_t count() const { return static_cast<int32_t>(swatches_.size()); }

    // Row k's swatch and value text; k must be below count().
    tswatch* swatch(int32_t k) const { return swatches_[static_cast<size_t>(k)]; }
    QLabel* label(int32_t k) const { return labels_[static_cast<size_t>(k)]; }
    TColor color(int32_t k) const { return swatch(k)->color(); }
    void setcolor(int32_t k, TColor c) { swatch(k)->setcolor(c); }
    // The font colour of row k's value text (clWindowText until a click changes it).
    TColor labelcolor(int32_t k) const { return labelcolors_[static_cast<size_t>(k)]; }

    // Whether clicks on the value texts recolour their fonts (off at start).
    void setlabelsclickable(bool on) { labelsclickable_ = on; }

signals:
    // Row k's swatch took colour c from the chooser.
    void colorchanged(int32_t k, TColor c);
    // Row k's value text took font colour c from the chooser.
    void labelcolorchanged(int32_t k, TColor c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseswatch(int32_t k);
    void chooselabel(int32_t k);
    void setlabelcolor(int32_t k, TColor c);

    QWidget* area_;
    std::vector<tswatch*> swatches_;
    std::vector<QLabel*> labels_;
    std::vector<TColor> labelcolors_;
    bool labelsclickable_ = false;
};

// The named colours of the set-value dialogs: "Default", painted in the colour the dialog is
// about to change, then the sixteen standard colours and MoneyGreen, SkyBlue, Cream, MedGray.
class tcolorlist : public QListWidget {
    Q_OBJECT

public:
    explicit tcolorlist(QWidget* parent = nullptr);

    // Paints the "Default" entry in c; choosing that entry then stands for c.
    void setdefaultcolor(TColor c);
    TColor defaultcolor() const { return colorat(0); }

    // The colour of entry k (0 = "Default"); k must be below count().
    TColor colorat(int32_t k) const;
    // The colour of the chosen entry; the "Default" colour when none is chosen.
    TColor selected() const;

private:
    void paintentry(int32_t k, TColor c);
};

}  // namespace gravlin
