// Reads the class-name candidates of a TypeScript source: the words inside
// its string and template literals. Comments and identifiers are skipped, so
// prose such as "a block of the table" cannot add utilities to the stylesheet.
export function stringLiteralClasses(source: string): string[] {
  const words: string[] = [];
  let index = 0;
  while (index < source.length) {
    const char = source[index];
    const next = source[index + 1];
    if (char === "/" && next === "/") {
      const end = source.indexOf("\n", index);
      index = end === -1 ? source.length : end;
    } else if (char === "/" && next === "*") {
      const end = source.indexOf("*/", index + 2);
      index = end === -1 ? source.length : end + 2;
    } else if (char === '"' || char === "'" || char === "`") {
      let end = index + 1;
      while (end < source.length && source[end] !== char && (char === "`" || source[end] !== "\n")) {
        end += source[end] === "\\" ? 2 : 1;
      }
      if (source[end] === char) {
        words.push(
          ...source
            .slice(index + 1, end)
            .split(/\s+/)
            .filter(Boolean),
        );
        index = end + 1;
      } else {
        // A quote that no literal closes on its line is prose (an apostrophe
        // in JSX text, say), not the start of a string.
        index += 1;
      }
    } else {
      index += 1;
    }
  }
  return words;
}
