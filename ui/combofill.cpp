#include "ui/combofill.h"

#include <QComboBox>
#include <QLayout>
#include <QWidget>

#include "lib/ustringlist.h"

namespace gravlin {

std::vector<std::string> textsof(const tstringlist& list) {
    std::vector<std::string> texts;
    for (int32_t k = 0; k < list.count(); ++k) texts.push_back(list[k]);
    return texts;
}

std::vector<std::string> itemsof(const QComboBox& box) {
    std::vector<std::string> items;
    for (int k = 0; k < box.count(); ++k) items.push_back(box.itemText(k).toStdString());
    return items;
}

void fillcombo(QComboBox& box, const std::vector<std::string>& items, const char* prompt) {
    box.clear();
    for (const std::string& item : items) box.addItem(QString::fromStdString(item));
    if (prompt == nullptr) {
        box.setCurrentIndex(box.count() > 0 ? 0 : -1);
    } else {
        box.setPlaceholderText(QString::fromUtf8(prompt));
        box.setCurrentIndex(-1);
    }
    showentrieswhole(box);
}

namespace {

bool inlayout(const QLayout& layout, const QWidget& w) {
    for (int i = 0; i < layout.count(); ++i) {
        QLayoutItem* item = layout.itemAt(i);
        if (item->widget() == &w) return true;
        if (item->layout() != nullptr && inlayout(*item->layout(), w)) return true;
    }
    return false;
}

// w placed by hand grows by grow to the right, and its parent with it: siblings right of w
// move over, those reaching past its right edge grow; up to the form, which grows.
void widenplaced(QWidget& w, int grow) {
    QWidget* parent = w.parentWidget();
    const int right = w.geometry().right();
    w.resize(w.width() + grow, w.height());
    if (parent == nullptr) return;
    for (QWidget* other : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (other == &w || other->isWindow()) continue;
        QRect place = other->geometry();
        if (place.left() > right) {
            place.translate(grow, 0);
        } else if (place.right() > right) {
            place.setRight(place.right() + grow);
        } else {
            continue;
        }
        other->setGeometry(place);
    }
    if (parent->isWindow()) {
        parent->resize(parent->width() + grow, parent->height());
    } else {
        widenplaced(*parent, grow);
    }
}

}  // namespace

void showentrieswhole(QComboBox& box) {
    box.setSizeAdjustPolicy(QComboBox::AdjustToContents);
    const int wanted = box.sizeHint().width();
    const QWidget* parent = box.parentWidget();
    if (parent != nullptr && parent->layout() != nullptr && inlayout(*parent->layout(), box)) {
        // A shown form keeps its size as the box asks for more: as a minimum, it grows.
        box.setMinimumWidth(wanted);
    } else if (wanted > box.width()) {
        widenplaced(box, wanted - box.width());
    }
}

}  // namespace gravlin
