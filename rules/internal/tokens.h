// Token numbers of the rule language. They are also the node types of the
// expression tree and, for the operators, the codes the run time receives.
#pragma once

namespace ll::rules {

enum Token : int {
    kEnd = 0,
    kDefine = 257,
    kIf = 258,
    kIs = 259,
    kAndToken = 260,
    kOrToken = 261,
    kNumberToken = 264,
    kFieldToken = 266,
    kFunctionToken = 267,
    kNameToken = 268,
    kThenToken = 269,
    kStringToken = 270,
    kEq = 271,
    kLt = 272,
    kLe = 273,
    kGt = 274,
    kGe = 275,
    kNe = 276,
    kPlus = 277,
    kMinus = 278,
    kTimes = 279,
    kDivide = 280,
    kNegate = 281,
    kNotToken = 282,
    kModulo = 283,
};

}  // namespace ll::rules
