#pragma once
// The real game scene with the backpack (and, for the shop tests, the shop
// and the strengthening tab), driven by server messages through the
// dispatcher on a stepped frame clock; commands go to a loopback server.
#include "common/SceneFixture.h"
#include "ui/RichText.h"

#include "character/Backpack.h"


class ItemsScene : public jhtest::SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        pack = install(InIt::Script_Backpack, InIt::mCanvas);
        pack->The_Layout();
        connect();
    }

    // The slots of the grid as "name" (free) or the item id, in order.
    static QStringList names(const ui::Node& list)
    {
        QStringList out;
        for (const ui::Node& n : list.children())
            out << n.name();
        return out;
    }
    // Ids shown, free slots left out.
    static QStringList filled(const ui::Node& list)
    {
        QStringList out = names(list);
        out.removeAll(QStringLiteral("item"));
        return out;
    }
    static QString styled(const QString& s) { return ui::RichText::toStyled(s); }
    static QColor frame(const ui::Node& slot) { return slot.find(QStringLiteral("kuang")).get("color").value<QColor>(); }

    Backpack* pack = nullptr;
};
