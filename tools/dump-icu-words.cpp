// Prints the words of ICU's Chinese and Japanese word-break dictionary, one a line, each with its
// cost (lower is commoner), for tools/make-japanese-tables.py. Built and run by that script.
//
// The dictionary ("brkitr/cjdict.dict") holds a few int32 offsets, then a character trie whose
// values are the costs.
#include <unicode/ucharstrie.h>
#include <unicode/udata.h>
#include <unicode/unistr.h>

#include <cstdio>
#include <string>

int main()
{
    UErrorCode err = U_ZERO_ERROR;
    UDataMemory* data = udata_open(U_ICUDATA_NAME U_TREE_SEPARATOR_STRING "brkitr", "dict", "cjdict", &err);
    if (U_FAILURE(err)) {
        std::fprintf(stderr, "cannot open ICU's cjdict: %s\n", u_errorName(err));
        return 1;
    }
    const auto* indexes = static_cast<const int32_t*>(udata_getMemory(data));
    constexpr int kTrieOffset = 0;
    constexpr int kTrieType = 4;
    constexpr int32_t kCharacterTrieWithValues = 1 | 8;
    if (indexes[kTrieType] != kCharacterTrieWithValues) {
        std::fprintf(stderr, "ICU's cjdict is not a character trie with values\n");
        return 1;
    }
    const auto* trie = reinterpret_cast<const char16_t*>(reinterpret_cast<const char*>(indexes) + indexes[kTrieOffset]);
    icu::UCharsTrie::Iterator words(trie, 0, err);
    std::string word;
    while (words.next(err)) {
        word.clear();
        words.getString().toUTF8String(word);
        std::printf("%s\t%d\n", word.c_str(), words.getValue());
    }
    udata_close(data);
    return U_FAILURE(err) ? 1 : 0;
}
