/*
 * Gives each parsed segment of an image its short name and description, chosen by marker code
 * alone. TextOf first tests the ranges whose codes share one text and then picks the single codes
 * in a switch. SetMarkerInfo copies the result into the segments, so it has to run after they are
 * in the list, and running it again gives the same texts.
 */
#include "snapshots/files/JPEGClass.h"

namespace {

// Both pointers refer to string literals, which live for the whole run, so returning them by value
// is fine.
struct MarkerText {
    const char* name;
    const char* desc;
};

// The marker symbols of ITU-T T.81 Table B.1 with a short description.
MarkerText TextOf(uint8_t code)
{
    if (code == 0x01)
        return {"TEM", "テンポラリ・マーカ ( 算術圧縮 )"};
    if (code >= 0x02 && code <= 0xBF)
        return {"RES", "予約"};
    // The range shares one text, so 0xD3 is named "RSTm" and not "RST3".
    if (code >= 0xD0 && code <= 0xD7)
        return {"RSTm", "リスタート・マーカー"};
    if (code >= 0xE0 && code <= 0xEF)
        return {"APPn", "アプリケーション・マーカー・セグメント"};
    if (code >= 0xF0 && code <= 0xFD)
        return {"JPGn", "JPEG 拡張用に予約"};
    // With the ranges above gone, only 0x00 and 0xFF reach the default, and PickupJPEGMarker makes
    // no segment for either.
    switch (code) {
    case 0xC0: return {"SOF0", "Baseline DCT ( Huffman )"};
    case 0xC1: return {"SOF1", "Extended sequential DCT ( Huffman )"};
    case 0xC2: return {"SOF2", "Progressive DCT ( Huffman )"};
    case 0xC3: return {"SOF3", "Lossless ( sequential ) ( Huffman )"};
    case 0xC4: return {"DHT", "ハフマン・テーブル定義"};
    case 0xC5: return {"SOF5", "Differential sequential DCT ( Huffman )"};
    case 0xC6: return {"SOF6", "Differential progressive DCT ( Huffman )"};
    case 0xC7: return {"SOF7", "Differential spatial ( Huffman )"};
    case 0xC8: return {"JPG", "JPEG 拡張用に予約"};
    case 0xC9: return {"SOF9", "Extended sequential DCT ( arithmetic )"};
    case 0xCA: return {"SOF10", "Progressive DCT ( arithmetic )"};
    case 0xCB: return {"SOF11", "Spatial ( sequential ) lossless ( arithmetic )"};
    case 0xCC: return {"DAC", "算術圧縮のための環境設定"};
    case 0xCD: return {"SOF13", "Differential sequential DCT ( arithmetic )"};
    case 0xCE: return {"SOF14", "Differential progressive DCT ( arithmetic )"};
    case 0xCF: return {"SOF15", "Differential lossless ( sequential ) ( arithmetic )"};
    case 0xD8: return {"SOI", "Start of Image"};
    case 0xD9: return {"EOI", "End of Image"};
    case 0xDA: return {"SOS", "Start of Scan ( 圧縮データの先頭 )"};
    case 0xDB: return {"DQT", "量子化テーブル定義"};
    case 0xDC: return {"DNL", "ライン数定義"};
    case 0xDD: return {"DRI", "リスタート・インターバル定義"};
    case 0xDE: return {"DHP", "Define hierarchical progression"};
    case 0xDF: return {"EXP", "エクスパンド・セグメント"};
    case 0xFE: return {"COM", "コメント・マーカー"};
    default: return {"", ""};
    }
}

} // namespace

void JPEGClass::SetMarkerInfo()
{
    for (const auto& marker : mMarker) {
        const MarkerText text = TextOf(marker->mID);
        marker->mName = QString::fromUtf8(text.name);
        marker->mDesc = QString::fromUtf8(text.desc);
    }
}
