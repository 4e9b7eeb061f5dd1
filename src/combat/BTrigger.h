#pragma once
// A knock-back for any node: on contact it moves 30 units left and back.
#include "ui/Node.h"

class BTrigger {
public:
    explicit BTrigger(ui::Node node) : mNode(std::move(node)) {}
    void Contact(const ui::Node& other);

    static constexpr int kMs = 60;
    static constexpr qreal kShift = 30;

private:
    ui::Node mNode;
};
