// How the pages show bytes a program wrote: as text where they are text (UTF-8; tab and line
// feed as themselves), and where they are not, marked (an element of class "byte"): a control
// character as its picture (U+2400 and on, DEL as U+2421), a byte that is not part of UTF-8 as
// \xHH.
const strict = new TextDecoder("utf-8", { fatal: true });
const hex = (byte) => byte.toString(16).toUpperCase().padStart(2, "0");

// Appends the bytes, as the page shows them, to the element.
export function showBytes(element, bytes) {
  let text = "";
  function flush() {
    if (text) {
      element.append(text);
      text = "";
    }
  }
  function mark(what) {
    flush();
    const span = document.createElement("span");
    span.className = "byte";
    span.textContent = what;
    element.append(span);
  }
  for (let i = 0; i < bytes.length;) {
    const b = bytes[i];
    if (b < 0x80) {
      if (b === 9 || b === 10 || (b >= 32 && b < 127)) {
        text += String.fromCharCode(b);
      } else {
        mark(String.fromCharCode(b === 127 ? 0x2421 : 0x2400 + b));
      }
      i++;
      continue;
    }
    const length = b >= 0xc2 && b <= 0xdf ? 2 : b >= 0xe0 && b <= 0xef ? 3 :
      b >= 0xf0 && b <= 0xf4 ? 4 : 0;
    let character = null;
    if (length) {
      try {
        character = strict.decode(bytes.subarray(i, i + length));
      } catch {
        character = null;
      }
    }
    if (character === null) {
      mark("\\x" + hex(b));
      i++;
    } else {
      text += character;
      i += length;
    }
  }
  flush();
}

