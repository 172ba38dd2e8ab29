/* The grammar of connection scripts, an LALR(1) parser made by bison. A
   statement's code is emitted as its parts reduce, which is post-order; a
   syntax error drops the statement under way and everything up to the next
   ";" (yacc's rule: no further report until three tokens have been taken).
   The stack holds 150 states, as the suite's parser did. */
%define api.prefix {script}
%define api.pure full
%define parse.error simple
%locations
%param {ll::ScriptParse& ctx}

%code requires {
#include "comms/tamrix32/internal/parse.h"
}

%code provides {
int scriptlex(SCRIPTSTYPE* value, SCRIPTLTYPE* location, ll::ScriptParse& ctx);
void scripterror(SCRIPTLTYPE* location, ll::ScriptParse& ctx, const char* message);
}

%{
#define YYINITDEPTH 150
#define YYMAXDEPTH 150
%}

%union {
    int32_t number;
    const std::string* text;
    ll::Symbol* symbol;
}

%token <number> NUMBER
%token <text> STRING
%token <symbol> NAME GLOBAL
%token CALL DEFINE EXIT DECRYPT GOSUB GOTO IF IFNDEF INIT NOT RESET RETURN SEND SENDM SHOW LOG UNTIL WAIT
%token MODE BINARY TEXT TIMER START END ENABLE DISABLE TTY ON_CANCEL ON_FAILURE DATE TIME OR AND NE LE GE

%code {
#include "comms/tamrix32/internal/messages.h"

using ll::Op;
}

%%

script : items ;

items : item | items item ;

item : statement
     | NAME ':'                            { ctx.label($1); }
     | error ';'                           { ctx.pending.clear(); }
     ;

statement
     : SEND expr ';'                       { ctx.emit(Op::Send); ctx.finish(@3.last_line); }
     | SENDM expr ';'                      { ctx.emit(Op::SendModem); ctx.finish(@3.last_line); }
     | SHOW expr ';'                       { ctx.emit(Op::Show); ctx.finish(@3.last_line); }
     | LOG expr ';'                        { ctx.emit(Op::Log); ctx.finish(@3.last_line); }
     | EXIT expr ';'                       { ctx.emit(Op::Exit); ctx.finish(@3.last_line); }
     | INIT expr ';'                       { ctx.emit(Op::Init); ctx.finish(@3.last_line); }
     | RESET ';'                           { ctx.emit(Op::Reset); ctx.finish(@2.last_line); }
     | GOTO NAME ';'                       { ctx.emit(Op::Goto, $2); ctx.finish(@3.last_line); }
     | GOSUB NAME ';'                      { ctx.emit(Op::Gosub, $2); ctx.finish(@3.last_line); }
     | RETURN ';'                          { ctx.emit(Op::Return); ctx.finish(@2.last_line); }
     | IF expr GOTO NAME ';'               { ctx.emit(Op::If, $4); ctx.finish(@5.last_line); }
     | ON_CANCEL GOTO NAME ';'             { ctx.emit(Op::OnCancel, $3); ctx.finish(@4.last_line); }
     | ON_FAILURE GOTO NAME ';'            { ctx.emit(Op::OnFailure, $3); ctx.finish(@4.last_line); }
     | WAIT                                { ctx.emit(Op::WaitBegin); }
       waitlist UNTIL expr ';'             { ctx.emit(Op::WaitUntil); ctx.finish(@6.last_line); }
     | MODE BINARY ';'                     { ctx.emit(Op::ModeBinary); ctx.finish(@3.last_line); }
     | MODE TEXT ';'                       { ctx.emit(Op::ModeText); ctx.finish(@3.last_line); }
     | START TIMER ';'                     { ctx.emit(Op::StartTimer); ctx.finish(@3.last_line); }
     | END TIMER ';'                       { ctx.emit(Op::EndTimer); ctx.finish(@3.last_line); }
     | ENABLE TTY ';'                      { ctx.emit(Op::EnableTty); ctx.finish(@3.last_line); }
     | DISABLE TTY ';'                     { ctx.emit(Op::DisableTty); ctx.finish(@3.last_line); }
     | DEFINE GLOBAL '=' expr ';'          { ctx.emit(Op::Define, $2); ctx.finish(@5.last_line); }
     | IFNDEF GLOBAL '=' expr ';'          { ctx.emit(Op::Ifndef, $2); ctx.finish(@5.last_line); }
     | NAME '=' expr ';'                   { ctx.emit(Op::Assign, $1); ctx.finish(@4.last_line); }
     | CALL expr ':' NAME ';'              { ctx.emit(Op::RunScript); ctx.emit(Op::Assign, $4);
                                             ctx.finish(@5.last_line); }
     ;

/* The list may be empty, and its first item may be empty before a ",". */
waitlist : %empty
         | waititem
         | waitlist ',' waititem
         ;

waititem : expr GOTO NAME                  { ctx.emit(Op::WaitItem, $3); } ;

expr : expr OR comparison                  { ctx.emit(Op::Or); }
     | expr AND comparison                 { ctx.emit(Op::And); }
     | comparison
     ;

comparison
     : comparison '=' join                 { ctx.emit(Op::Equal); }
     | comparison NE join                  { ctx.emit(Op::NotEqual); }
     | comparison '<' join                 { ctx.emit(Op::Less); }
     | comparison LE join                  { ctx.emit(Op::LessEqual); }
     | comparison '>' join                 { ctx.emit(Op::Greater); }
     | comparison GE join                  { ctx.emit(Op::GreaterEqual); }
     | join
     ;

join : join '&' sum                        { ctx.emit(Op::Concat); }
     | sum
     ;

sum  : sum '+' term                        { ctx.emit(Op::Add); }
     | sum '-' term                        { ctx.emit(Op::Subtract); }
     | term
     ;

term : term '*' unary                      { ctx.emit(Op::Multiply); }
     | term '/' unary                      { ctx.emit(Op::Divide); }
     | unary
     ;

unary : NOT unary                          { ctx.emit(Op::Not); }
      | '-' unary                          { ctx.emit(Op::Negate); }
      | primary
      ;

primary
     : NUMBER                              { ctx.pending.push_back({Op::PushNumber, $1}); }
     | STRING                              { ctx.pending.push_back({Op::PushText, 0, nullptr, $1}); }
     | NAME                                { ctx.emit(Op::PushSymbol, $1); }
     | GLOBAL                              { ctx.emit(Op::PushSymbol, $1); }
     | DATE                                { ctx.emit(Op::PushDate); }
     | TIME                                { ctx.emit(Op::PushTime); }
     | DECRYPT '(' expr ')'                { ctx.emit(Op::Decrypt); }
     | '(' expr ')'
     ;

%%

int scriptlex(SCRIPTSTYPE* value, SCRIPTLTYPE* location, ll::ScriptParse& ctx) {
    const ll::ScriptToken token = ctx.scanner.next();
    switch (token.kind) {
    case NUMBER: value->number = token.number; break;
    case STRING: value->text = token.text; break;
    case NAME:
    case GLOBAL: value->symbol = token.symbol; break;
    default: break;
    }
    location->first_line = location->last_line = ctx.scanner.line();
    location->first_column = location->last_column = 0;
    return token.kind;
}

void scripterror(SCRIPTLTYPE*, ll::ScriptParse& ctx, const char* message) {
    if (ctx.scanner.overflowed()) return;
    const bool exhausted = std::string_view(message) == "memory exhausted";
    ll::ReportAtLine(ctx.file.name, ctx.scanner.line(), exhausted ? "Parser stack overflow" : "Syntax error");
}

namespace ll {

bool ParseScript(std::string_view bytes, ScriptFile& file) {
    ScriptParse ctx{ScriptScanner(bytes, file), file, {}};
    return scriptparse(ctx) == 0 && !ctx.scanner.overflowed();
}

}  // namespace ll
