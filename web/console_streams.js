// The standard streams of a program on the page (web/console_worker.js), linked in place of the
// runtime's file system: standard input is what the page's stdin fills the C library's buffer
// with, standard output and standard error go to its stdout and stderr as they leave the C
// library's buffers, a buffer at a time, as views of the program's memory (web/program.js). No
// stream is a terminal, and there are no other files: a page weighs a fraction of what the file
// system would add.
mergeInto(LibraryManager.library, {
  fd_read: function (fd, iov, iovcnt, pnum) {
    if (fd !== 0) {
      return {{{ cDefine('EBADF') }}};
    }
    var num = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = {{{ makeGetValue('iov', 'i * 8', 'i32') }}};
      var len = {{{ makeGetValue('iov', 'i * 8 + 4', 'i32') }}};
      var got = Module["stdin"](HEAPU8.subarray(ptr, ptr + len));
      num += got;
      if (got < len) {
        break;
      }
    }
    {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
    return 0;
  },
  fd_write: function (fd, iov, iovcnt, pnum) {
    var put = fd === 1 ? Module["stdout"] : fd === 2 ? Module["stderr"] : null;
    if (!put) {
      return {{{ cDefine('EBADF') }}};
    }
    var num = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = {{{ makeGetValue('iov', 'i * 8', 'i32') }}};
      var len = {{{ makeGetValue('iov', 'i * 8 + 4', 'i32') }}};
      if (len) {
        put(HEAPU8.subarray(ptr, ptr + len));
      }
      num += len;
    }
    {{{ makeSetValue('pnum', 0, 'num', 'i32') }}};
    return 0;
  },
  fd_close: function (fd) {
    return 0;
  },
  fd_seek: function (fd, offset_low, offset_high, whence, newOffset) {
    return {{{ cDefine('ESPIPE') }}};
  },
  fd_fdstat_get: function (fd, pbuf) {
    if (fd > 2) {
      return {{{ cDefine('EBADF') }}};
    }
    // File type 0, unknown: not a character device, so not a terminal.
    {{{ makeSetValue('pbuf', C_STRUCTS.__wasi_fdstat_t.fs_filetype, '0', 'i8') }}};
    return 0;
  },
});
