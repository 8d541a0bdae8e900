// The rival chains' news of a new store: the text before and after the
// chain's name ("<first> <chain> <second>").
#include "platform/big5.h"
#include "sample_data_set.h"

bool buildRivalsFamily(SampleDataSet& data)
{
    bool bAll = data.addText(0, 1092, big5Text("最新消息："));
    return data.addText(0, 1094, big5Text("又開了一家新分店！")) && bAll;
}
