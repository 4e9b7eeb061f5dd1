#pragma once
// The character shift of the downloaded map files (core/MapCipher.h holds
// the offset, shared with the development world's map writer).
#include <QByteArray>
#include <QString>

class Encode {
public:
    static QString encode(const QString& text);
    static QString decode(const QString& text);
    // Each byte taken as one code unit.
    static QString encodebyte(const QByteArray& bytes);
    static QString decodebyte(const QByteArray& bytes);
};
