// The pass of collected symbols over every list.
#include "tasks/symbolpass.h"

#include "market/userlist.h"
#include "tasks/dlgutil.h"
#include "tasks/everylist.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>

// Takes the lists from ForEachList one at a time, applies the symbols to each inside one write
// run, and calls changed once a list's changes are kept. A function made by forList takes
// precedence; otherwise a symbol goes through applyLinks or apply. A cancel ends the symbol loop
// and leaves an open run uncommitted.
void RunSymbolPass(HWND owner, const std::vector<std::string>& symbols, const SymbolPass& pass) {
    ModelessDlgUtil progress(owner, 1);
    progress.SetTitle(pass.caption);
    ForEachList([&](const ListFile& file) {
        if (progress.Canceled()) return false;
        if (pass.skip && pass.skip(file.stem)) return true;
        progress.SetLine1(("List " + file.stem).c_str());
        bool changed = false, kept = false;
        // A list that does not open leaves both flags false, so it is not reported and the pass
        // goes on to the next one.
        if (std::unique_ptr<UserList> list = OpenProjectList(file.stem, 2)) {
            TBtree::WriteRun run(*list);
            std::unordered_map<std::string, std::vector<NODEKEEPER>> links;
            std::unordered_set<std::string> applied;
            if (pass.applyLinks) links = list->ListedLinks();
            std::function<bool(const char*)> applyHere;
            if (pass.forList) applyHere = pass.forList(*list, run, symbols);
            for (const std::string& symbol : symbols) {
                if (progress.Canceled()) break;
                progress.SetLine2(symbol.c_str());
                if (applyHere) {
                    if (applyHere(symbol.c_str())) changed = true;
                } else if (pass.applyLinks && symbol.size() <= 8 && !applied.count(symbol)) {
                    const auto held = links.find(symbol);
                    if (held == links.end() ? pass.unlisted : pass.applyLinks(*list, held->second)) changed = true;
                    // The links read are this symbol's no more once applied.
                    if (held != links.end()) links.erase(held);
                    // With the symbols ABC, ABC the first goes through applyLinks and the second,
                    // found here, through apply, which does not depend on the links read earlier.
                    applied.insert(symbol);
                } else if (pass.apply(*list, symbol.c_str())) {
                    changed = true;
                }
            }
            progress.SetLine2("");
            // Without a run (the file refused one) each change committed alone.
            kept = !run.ok() || (!progress.Canceled() && run.commit());
        }
        // The run and the list are destroyed at the end of the block above, so the callback runs
        // with this UserList already gone.
        if (changed && kept) pass.changed(file.stem);
        progress.SetLine1("");
        return true;
    });
}
