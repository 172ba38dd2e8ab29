// The expression tree of one statement, freed when the statement is done.
#pragma once

#include "rules/internal/symtab.h"
#include "rules/internal/tokens.h"

#include <memory>
#include <string>
#include <vector>

namespace ll::rules {

// Node types besides the token numbers: an argument pair, a rule or function
// passed as an argument, an integer constant.
enum NodeType : int { kArgPair = 44, kReference = 263, kIntConst = 265 };

// Where a node's value is while it is compiled.
enum ValueClass : int {
    kNowhere = 0,
    kOnFpu = 1,
    kInEax = 3,
    kPushed = 4,
    kFieldPending = 5,
    kConstPending = 6,
    kDateInEax = 7,
    kTextInEax = 8,
};

struct Node {
    int type = 0;
    int cls = -1;
    int value = 0;                 // float bits (264), integer (265), built-in index (267)
    RTTSymbol* symbol = nullptr;   // 268, 263
    RTTFieldRef* field = nullptr;  // 266
    std::string text;              // 270
    Node* left = nullptr;
    Node* right = nullptr;
};

class NodePool {
public:
    Node* Make(int type, Node* left = nullptr, Node* right = nullptr) {
        nodes_.push_back(std::make_unique<Node>());
        Node* n = nodes_.back().get();
        n->type = type;
        n->left = left;
        n->right = right;
        return n;
    }
    void Clear() { nodes_.clear(); }

private:
    std::vector<std::unique_ptr<Node>> nodes_;
};

}  // namespace ll::rules
