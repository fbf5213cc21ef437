// The page around a program built for the web: runs it on the page's desktop (#screen), shows
// a status line for every frame it presents, and when it ends, its status and a button that
// runs it again. The page's address may give the program its arguments: ?args=A,B,...
"use strict";
(function () {
  var program = document.body.dataset.program;
  var screen = document.getElementById("screen");
  var status = document.getElementById("status");
  var ended = document.getElementById("ended");
  var output = document.getElementById("output");
  var times = []; // when the last frames were shown, for the rate

  function rate(now) {
    times.push(now);
    if (times.length > 30) {
      times.shift();
    }
    if (times.length < 2) {
      return 0;
    }
    return (times.length - 1) * 1000 / (now - times[0]);
  }

  screen.addEventListener("fbwpresent", function (event) {
    var shown = event.detail;
    status.textContent = "frame " + shown.frame + " \u00b7 " + rate(performance.now()).toFixed(1) +
      " fps \u00b7 cursor (" + shown.cursor.x + ", " + shown.cursor.y + ")";
  });

  function argumentsOfAddress() {
    var given = new URLSearchParams(location.search).get("args");
    return given ? given.split(",") : [];
  }

  function start() {
    times = [];
    ended.hidden = true;
    output.textContent = "";
    status.textContent = "running " + program;
    window[program]({
      screen: screen,
      arguments: argumentsOfAddress(),
      print: function (text) { output.textContent += text + "\n"; },
      printErr: function (text) { console.error(text); },
      onExit: function (code) {
        document.getElementById("end-text").textContent =
          program + " ended with status " + code;
        ended.hidden = false;
      },
    });
  }

  document.getElementById("again").addEventListener("click", start);
  start();
})();
