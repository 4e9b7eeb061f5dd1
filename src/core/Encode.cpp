/*
 * Shifts text through mapcipher as UTF-16 code units and back to QString; the byte variants first
 * widen each byte to one unit.
 */
#include "core/Encode.h"

#include "core/MapCipher.h"

namespace {

std::u16string unitsOf(const QByteArray& bytes)
{
    std::u16string units;
    units.reserve(static_cast<std::size_t>(bytes.size()));
    // Going through unsigned char keeps byte 0xE9 as unit 0x00E9; where char is signed, a direct
    // cast would give 0xFFE9.
    for (char b : bytes)
        units.push_back(static_cast<char16_t>(static_cast<unsigned char>(b)));
    return units;
}

} // namespace

QString Encode::encode(const QString& text)
{
    return QString::fromStdU16String(mapcipher::encode(text.toStdU16String()));
}

QString Encode::decode(const QString& text)
{
    return QString::fromStdU16String(mapcipher::decode(text.toStdU16String()));
}

QString Encode::encodebyte(const QByteArray& bytes)
{
    return QString::fromStdU16String(mapcipher::encode(unitsOf(bytes)));
}

QString Encode::decodebyte(const QByteArray& bytes)
{
    return QString::fromStdU16String(mapcipher::decode(unitsOf(bytes)));
}
