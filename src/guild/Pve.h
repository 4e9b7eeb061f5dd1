#pragma once
// The challenge panel: the player's own challenge record (position,
// challenges and resets left, the ingot reward) with the opponents near his
// position ("tiaozhan"), and the rankings by combat power ("tiaozhan_top")
// and by cultivation ("exp_top"). Its buttons other than "close" are wired
// by the main interface (MainControls).
//
// Scene use: create one Pve after InIt::Create and set InIt::Script_Pve.
#include "core/Json.h"
#include "protocol/Handlers.h"
#include "ui/Node.h"

#include <QString>
#include <cstdint>
#include <memory>

class ObjectPool;

class Pve {
public:
    Pve();
    ~Pve();
    Pve(const Pve&) = delete;
    Pve& operator=(const Pve&) = delete;

    // A challenge record message; every key optional.
    void Set_Me(const Json& data);
    // One opponent row for ranking position top.
    void Add_Items(const QString& top, const Json& data);
    // Fills the ranking view; type is "zhanli" or "score".
    void Pve_Top(const Json& data, const QString& type);
    void Close();

    // The counters keep the last values received.
    std::int64_t num = 5;
    std::int64_t max_num = 5;
    std::int64_t reset_index = 3;
    std::int64_t max_reset_index = 3;

    std::unique_ptr<ObjectPool> Pve_But_Pool;

private:
    void OnTiaozhan(const Handler::Args& a);
    void OnTiaozhanTop(const Handler::Args& a);
    void OnExpTop(const Handler::Args& a);
    void Show_Ranking();
    void Draw_Counts();
    void Draw_Resets();
    ui::Node Me(const char* path) const;

    Handlers mHandlers;
};
