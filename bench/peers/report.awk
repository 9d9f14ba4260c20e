# SPDX-License-Identifier: MIT
# The report that density-report prints, as a mawk script, for measure.sh to compare against:
# whitespace-separated name, population and area, read up to 250 records or to the first record
# whose numbers are not integers, ordered as the tool orders them, and the same five blocks.
# Usage: mawk -f report.awk lab1data1.txt
{
  for (i = 1; i <= NF; ++i) {
    words[nwords++] = $i
  }
}

function fixed(value) {
  return value != value ? "-nan" : sprintf("%.2f", value)
}

function show(title, at) {
  print title
  if (at < 0) {
    print "No country has a positive density."
  } else {
    print "Name: " name[at]
    print "Population: " pop[at]
    print "Area: " area[at]
    print "Density: " fixed(density[at])
  }
  print ""
}

# Returns true when record a must come after record b.
function after(a, b) {
  return density[a] > density[b] || (density[a] == density[b] && name[a] < name[b])
}

function swap(a, b,    t) {
  t = name[a]; name[a] = name[b]; name[b] = t
  t = pop[a]; pop[a] = pop[b]; pop[b] = t
  t = area[a]; area[a] = area[b]; area[b] = t
  t = density[a]; density[a] = density[b]; density[b] = t
}

# The binding order: the exchange sort.
function exchangeSort(    i, j) {
  for (i = 0; i < count - 1; ++i) {
    for (j = i + 1; j < count; ++j) {
      if (after(i, j)) {
        swap(i, j)
      }
    }
  }
}

function siftDown(at, size,    child, t) {
  for (; (child = 2 * at + 1) < size; at = child) {
    if (child + 1 < size && after(order[child + 1], order[child])) {
      ++child
    }
    if (!after(order[child], order[at])) {
      return
    }
    t = order[at]; order[at] = order[child]; order[child] = t
  }
}

# Orders the records by a heap sort when no two tie on density and name, which then gives the
# exchange sort's order, and returns 1; returns 0, the records untouched, when two tie.
function sortDistinct(    i, t, n, p, a, d) {
  for (i = 0; i < count; ++i) {
    order[i] = i
  }
  for (i = int(count / 2) - 1; i >= 0; --i) {
    siftDown(i, count)
  }
  for (i = count - 1; i > 0; --i) {
    t = order[0]; order[0] = order[i]; order[i] = t
    siftDown(0, i)
  }
  for (i = 0; i + 1 < count; ++i) {
    if (!after(order[i + 1], order[i])) {
      return 0
    }
  }
  for (i = 0; i < count; ++i) {
    n[i] = name[order[i]]; p[i] = pop[order[i]]; a[i] = area[order[i]]; d[i] = density[order[i]]
  }
  for (i = 0; i < count; ++i) {
    name[i] = n[i]; pop[i] = p[i]; area[i] = a[i]; density[i] = d[i]
  }
  return 1
}

END {
  count = 0
  for (w = 0; w + 2 < nwords && count < 250; w += 3) {
    if (words[w + 1] !~ /^[-+]?[0-9]+$/ || words[w + 2] !~ /^[-+]?[0-9]+$/) {
      break
    }
    name[count] = substr(words[w], 1, 31)
    pop[count] = words[w + 1] + 0
    area[count] = words[w + 2] + 0
    density[count] = area[count] > 0 ? pop[count] / area[count] : 0
    ++count
  }
  if (!sortDistinct()) {
    exchangeSort()
  }
  print "List of Countries"
  printf "%-30s%-10s%-10s%-10s\n", "Name", "Pop.", "Area", "Density"
  least = -1
  most = -1
  popSum = 0
  areaSum = 0
  densitySum = 0
  for (i = 0; i < count; ++i) {
    printf "%-30s %-10d %-10d %-10.2f\n", name[i], pop[i], area[i], density[i]
    if (density[i] > 0) {
      if (least < 0 || density[i] < density[least]) least = i
      if (most < 0 || density[i] > density[most]) most = i
    }
    popSum += pop[i]
    areaSum += area[i]
    densitySum += density[i]
  }
  print ""
  show("Least Dense Country", least)
  show("Most Dense Country", most)
  print "Median Density Value: " (count > 0 ? fixed(density[int(count / 2)]) : "-nan")
  print ""
  print "Density Average: " (count > 0 ? fixed(densitySum / count) : "-nan")
  print ""
  print "Total Density: " fixed(popSum / areaSum)
  print ""
}
