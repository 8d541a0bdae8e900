// The running game's month-end and save-game notices (group 0): the loan
// falling due 1095, the loan reminder 1096, the damaged save 1099 and the
// names of the five save slots 1341-1345. The
// milestone and end-of-game videos are the media family's, the advisor's
// clips (310, 311, 570, 580, 590-592) the sounds family's.
#include "platform/big5.h"
#include "sample_data_set.h"
#include "sample_names.h"

bool buildEventsFamily(SampleDataSet& data)
{
    bool bAll = true;
    bAll = data.addText(0, 1095, big5Text("銀行貸款到期了，本金已轉入你的負債。")) && bAll;
    bAll = data.addText(0, 1096, big5Text("提醒你：銀行貸款將在開業一年後到期。")) && bAll;
    bAll = data.addText(0, 1099, big5Text("這個進度檔已經損壞，無法讀取。")) && bAll;
    for (int i = 0; i < 5; ++i) {
        bAll = data.addText(0, 1341 + i, big5Text(sampleSlotName(i))) && bAll;
    }
    return bAll;
}
