/* The floor of a whole run: a static program that reads the data file whole
   and writes as many bytes as the report, in lines as long as the report's.
   floor DATA OUT BYTES */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv) {
  if (argc != 4) return 1;
  static char buffer[1 << 16];
  FILE* in = fopen(argv[1], "rb");
  if (in == NULL) return 1;
  unsigned long read = 0;
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, in)) > 0) read += got;
  fclose(in);
  FILE* out = fopen(argv[2], "wb");
  if (out == NULL) return 1;
  long bytes = atol(argv[3]);
  char line[80];
  memset(line, 'x', 78);
  line[78] = '\r';
  line[79] = '\n';
  for (; bytes >= 80; bytes -= 80) fwrite(line, 1, 80, out);
  fwrite(line, 1, (size_t)bytes, out);
  return fclose(out) != 0 || read == 0;
}
