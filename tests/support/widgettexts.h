// The texts widgets show, as plain strings for comparisons.
#pragma once

#include <QComboBox>
#include <string>
#include <vector>

namespace gravlin::testing {

// The items of a combo box, in order.
inline std::vector<std::string> comboitems(const QComboBox* combo) {
    std::vector<std::string> out;
    for (int i = 0; i < combo->count(); ++i) out.push_back(combo->itemText(i).toStdString());
    return out;
}

}  // namespace gravlin::testing
