#include "ui/combofill.h"

#include <QComboBox>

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
        return;
    }
    box.setPlaceholderText(QString::fromUtf8(prompt));
    box.setCurrentIndex(-1);
}

}  // namespace gravlin
