// Names as CSS reads them from a stylesheet's text. postcss and
// postcss-value-parser hand a value over as written, escapes and all, while
// the engine matches what the escapes decode to: `Font\ Awesome` is the
// family Font Awesome, `"\5FAE\8F6F"` a two-character name. These follow CSS
// Syntax Level 3 (its tokenizer's ident sequences, strings and escaped code
// points), so that a name read here is the name the engine looks up.

const replacementCharacter = "\uFFFD";

const isHexDigit = (character: string) => /^[0-9A-Fa-f]$/.test(character);
const isNewline = (character: string) => character === "\n" || character === "\r" || character === "\f";
const isWhitespace = (character: string) => character === " " || character === "\t" || isNewline(character);

// How many characters the line break at `at` takes (CR LF is one break), or 0.
function newlineLength(text: string, at: number): number {
  if (text.startsWith("\r\n", at)) return 2;
  return at < text.length && isNewline(text[at]) ? 1 : 0;
}

// The code point that the escape whose backslash is at `at` stands for, and
// where the text after the escape begins; the callers have seen a character
// other than a line break follow the backslash. Up to six hexadecimal digits
// are a code point, and one whitespace after them belongs to the escape, so
// that a digit or letter may follow; a backslash before anything else is
// that character itself.
function escapedCodePoint(text: string, at: number): { decoded: string; end: number } {
  let end = at + 1;
  let digits = "";
  while (digits.length < 6 && end < text.length && isHexDigit(text[end])) digits += text[end++];
  if (digits === "") {
    const decoded = String.fromCodePoint(text.codePointAt(end)!);
    return { decoded, end: end + decoded.length };
  }
  if (text.startsWith("\r\n", end)) end += 2;
  else if (end < text.length && isWhitespace(text[end])) end += 1;
  const codePoint = parseInt(digits, 16);
  const isSurrogate = codePoint >= 0xd800 && codePoint <= 0xdfff;
  if (codePoint === 0 || isSurrogate || codePoint > 0x10ffff) return { decoded: replacementCharacter, end };
  return { decoded: String.fromCodePoint(codePoint), end };
}

// The text of a quoted string, given without its quotes. A backslash before
// a line break continues the string on the next line, and one at its very
// end stands for nothing.
export function decodeCssString(quoted: string): string {
  let decoded = "";
  for (let at = 0; at < quoted.length;) {
    if (quoted[at] !== "\\") {
      decoded += quoted[at++];
    } else if (at + 1 === quoted.length) {
      at += 1;
    } else if (newlineLength(quoted, at + 1) > 0) {
      at += 1 + newlineLength(quoted, at + 1);
    } else {
      const escape = escapedCodePoint(quoted, at);
      decoded += escape.decoded;
      at = escape.end;
    }
  }
  return decoded;
}

// The words of unquoted text, escapes decoded: whitespace and comments
// separate them, except whitespace an escape takes as its own. Nothing where a
// backslash escapes nothing (a line break, the end of the text): CSS then
// reads no name there.
export function decodeCssWords(text: string): string[] | undefined {
  const words: string[] = [];
  let word = "";
  const endWord = () => {
    if (word !== "") words.push(word);
    word = "";
  };
  for (let at = 0; at < text.length;) {
    if (isWhitespace(text[at])) {
      endWord();
      at += 1;
    } else if (text.startsWith("/*", at)) {
      endWord();
      const close = text.indexOf("*/", at + 2);
      at = close === -1 ? text.length : close + 2;
    } else if (text[at] !== "\\") {
      word += text[at++];
    } else if (at + 1 === text.length || newlineLength(text, at + 1) > 0) {
      return undefined;
    } else {
      const escape = escapedCodePoint(text, at);
      word += escape.decoded;
      at = escape.end;
    }
  }
  endWord();
  return words;
}
