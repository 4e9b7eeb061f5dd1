#pragma once
// Typed preferences over an ini file in the app's data folder (so that
// --data profiles stay apart). Values come back from another run as text,
// so every getter converts and falls back to false, "", 0.
#include <QString>
#include <cstdint>

class GameDataManager {
public:
    // Stored as the text "True"/"False" under name + "Bool".
    static void SetBool(const QString& name, bool value);
    static bool GetBool(const QString& name);
    // As GetBool, but missing when the preference was never stored.
    static bool GetBool(const QString& name, bool missing);
    static void SetString(const QString& name, const QString& text);
    static QString GetString(const QString& name);
    static void SetInt(const QString& name, std::int32_t value);
    static std::int32_t GetInt(const QString& name);
    // Stored as a double.
    static void SetFloat(const QString& name, float value);
    static float GetFloat(const QString& name);

    // The preference file of the current data folder.
    static QString FilePath();
};
